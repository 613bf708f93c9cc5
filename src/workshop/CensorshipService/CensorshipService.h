#pragma once

#include "novel/services/Service.h"
#include "workshop/CensorshipService/SensitiveWordAuditor.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// Holds the word list "Config/SensitiveVocabs" (one word a line, CRLF line ends) while the engine runs.
class CensorshipService : public novel::IService {
public:
    /// Reads a text asset by name; the catalogue unless a test hands in another.
    using TextReader = std::function<std::optional<std::string>(const std::string& name)>;

    CensorshipService();
    explicit CensorshipService(TextReader reader);

    /// Fails when the list is missing.
    engine::Task<> InitializeService() override;
    void DestroyService() override;

    /// Null until the list is loaded.
    const ISensitiveWordAuditor* EasySensitiveWordAuditor() const { return auditor.get(); }

private:
    TextReader reader;
    std::unique_ptr<ISensitiveWordAuditor> auditor;
};
