#pragma once

#include "novel/script/ScriptParser.h"

/// The game's script parser. A text line's author prefix changes an avatar (an author id with "头像") or a
/// character; the appearance "隐藏" hides that character; the change never holds up the text.
class QKScriptAssetParser : public novel::ScriptParser {
public:
    using ScriptParser::ScriptParser;

protected:
    void AddAppearanceChange(const AuthorPrefix& prefix, novel::ScriptLine& line) override;
};
