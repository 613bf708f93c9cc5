#pragma once

#include "net/QKNetwork/QKApiClient.h"

/// The workshop's screens for the question whether the player's data may go to the server: the play agreement
/// "UgcPlayAgreementUI", the profile editor and a notice.
class UgcConsentUI : public QKNetwork::IPlayerDataConsentUI {
public:
    engine::Task<bool> AskUploadConsent() override;
    engine::Task<> EditProfile() override;
    engine::Task<> ShowNotice(std::string text) override;

    /// The run's one instance, handed to the server client.
    static UgcConsentUI& Shared();
};
