#pragma once

#include "ui/QKCustomUI.h"

#include "engine/input/InputEvent.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"

#include <cstdint>
#include <string>
#include <vector>

/// The in-game debug console, opened and closed by a key in debug mode only: a line is typed and run as a console
/// command, and the log since the window opened scrolls above it.
class DebugConsoleUI : public QKCustomUI {
public:
    static constexpr engine::Key ToggleKey = engine::Key::Backquote;
    /// The lines the window shows, newest last.
    static constexpr std::size_t ShownLines = 14;

    engine::Handle<engine::Label> title;
    engine::Handle<engine::Label> output;
    engine::Handle<engine::InputField> input;
    engine::Handle<engine::Button> closeButton;

    /// Runs `line` as a console command and shows what it answers and logs.
    void Submit(const std::string& line);
    void Open();
    void Close();
    const std::vector<std::string>& Lines() const { return lines; }

    void Awake() override;
    void Update() override;

private:
    void append(std::string line);
    void readLog();

    std::vector<std::string> lines;
    std::uint64_t logCursor = 0;
};
