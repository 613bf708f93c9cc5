#include "novel/text/TextPrinter.h"

namespace novel {

engine::Task<> RecordingTextPrinter::Print(std::optional<std::string> authorId, std::string text, bool reset,
                                           PlaybackToken token) {
    visible = true;
    if (reset || printed.empty())
        printed.push_back({std::move(authorId), std::move(text)});
    else
        printed.back().text += text;
    co_return;
}

} // namespace novel
