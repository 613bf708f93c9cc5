/*
 * Turns a text line's author prefix into a `char` or `avatar` command: 小昼头像.微笑 becomes `avatar`
 * with `wait` false and `visible` true, while a prefix lacking an id or appearance adds nothing.
 */
#include "story/script/QKScriptAssetParser.h"

void QKScriptAssetParser::AddAppearanceChange(const AuthorPrefix& prefix, novel::ScriptLine& line) {
    if (prefix.authorId.empty() || !prefix.appearance)
        return;
    auto isAvatar = prefix.authorId.find("头像") != std::string::npos;
    auto change = CreateCommand(isAvatar ? "avatar" : "char");
    SetParameter(*change, "", prefix.authorId + "." + *prefix.appearance);
    SetParameter(*change, "wait", "false");
    SetParameter(*change, "visible", *prefix.appearance == "隐藏" ? "false" : "true");
    change->fromAuthorPrefix = true;
    addCommand(line, std::move(change));
}
