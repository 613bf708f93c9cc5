/*
 * Drives an in-game console window from a per-frame key check and from submitted input lines.
 * Opening it marks a position in the log, and while it is visible each frame pulls in newer
 * entries from that mark. Typed commands, their answers and log entries all end up in one short
 * line buffer, and each addition rewrites the whole output text.
 */
#include "ui/DebugConsoleUI.h"

#include "state/TmpData.h"
#include "state/UIStrings.h"

#include "engine/LogHistory.h"
#include "engine/assets/Reflection.h"
#include "engine/input/Input.h"
#include "engine/io/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/EventSystem.h"

VRELLIN_COMPONENT(DebugConsoleUI) {
    VRELLIN_INHERIT(QKCustomUI);
    VRELLIN_FIELD(title);
    VRELLIN_FIELD(output);
    VRELLIN_FIELD(input);
    VRELLIN_FIELD(closeButton);
    VRELLIN_METHOD(Open);
    VRELLIN_METHOD(Close);
}

void DebugConsoleUI::Awake() {
    QKCustomUI::Awake();
    if (input)
        input->onSubmit.Listen([this](const std::string& line) { Submit(line); }, this).Keep();
    if (closeButton)
        closeButton->onClick.Listen([this] { Close(); }, this).Keep();
}

void DebugConsoleUI::Update() {
    // With debug mode off the key does nothing, and a window that is still open stops pulling in
    // log entries on its own.
    if (!TmpData::Instance().debugMode)
        return;
    if (engine::Input::Instance().WasPressed(ToggleKey))
        Visible() ? Close() : Open();
    if (Visible())
        readLog();
}

void DebugConsoleUI::Open() {
    if (title)
        title->SetText(UIStrings::调试控制台);
    if (closeButton)
        if (auto* label = closeButton->GetComponentInChildren<engine::Label>())
            label->SetText(UIStrings::关闭控制台);
    // Moving the cursor to now skips what was logged while the window was closed. The lines shown
    // earlier stay in the buffer.
    logCursor = engine::LogHistory::Now();
    Show();
    if (input) {
        // The key that closed the window last time may have typed itself into the line.
        input->SetTextWithoutNotify("");
        engine::EventSystem::Instance().SetSelected(&input->GetGameObject());
    }
}

void DebugConsoleUI::Close() {
    Hide();
}

void DebugConsoleUI::Submit(const std::string& line) {
    if (line.empty())
        return;
    append("> " + line);
    // Pending entries are taken before the command runs, so they stand above its answer. What the
    // command logs is read by the second call and lands below it.
    readLog();
    // What the command logs while it runs comes back through the log; its answer is its own line.
    if (std::string answer = engine::Console::Instance().Execute(line); !answer.empty())
        append(std::move(answer));
    readLog();
    if (input) {
        input->SetTextWithoutNotify("");
        engine::EventSystem::Instance().SetSelected(&input->GetGameObject());
    }
}

void DebugConsoleUI::readLog() {
    for (auto& entry : engine::LogHistory::Since(logCursor))
        append(std::move(entry.text));
}

void DebugConsoleUI::append(std::string line) {
    lines.push_back(std::move(line));
    // With 14 lines kept, a fifteenth pushes out the oldest one.
    if (lines.size() > ShownLines)
        lines.erase(lines.begin(), lines.end() - ShownLines);
    if (!output)
        return;
    std::string text;
    for (const auto& each : lines)
        text += (text.empty() ? "" : "\n") + each;
    output->SetText(text);
}
