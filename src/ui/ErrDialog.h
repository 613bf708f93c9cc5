#pragma once

#include "ui/PopupCommonUI.h"

/// Tells the player that something failed: a description and the error's details in one text, and one button.
class ErrDialog : public PopupCommonUI {
public:
    /// Shows the dialog; nobody waits on it.
    void Setup(const std::string& description, const std::string& error);
};
