/*
 * Records a print in one step, without suspending; a joined piece adds only its text, and the
 * entry keeps its first author.
 */
#include "novel/text/TextPrinter.h"

namespace novel {

engine::Task<> RecordingTextPrinter::Print(PrintedMessage message, bool reset, PlaybackToken token) {
    visible = true;
    if (reset || printed.empty())
        printed.push_back(std::move(message));
    else
        printed.back().text += message.text;
    co_return;
}

} // namespace novel
