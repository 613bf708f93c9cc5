/*
 * Links the preprocessors into a chain and checks the text that comes out of it against the word
 * list. The base class does the preparing and leaves the search to ContainsSensitiveWordInternal,
 * either word by word or through the matcher.
 */
#include "workshop/CensorshipService/SensitiveWordAuditor.h"

#include <algorithm>

SensitiveWordAuditor::SensitiveWordAuditor(std::vector<std::string> words,
                                           std::vector<std::shared_ptr<TextPreprocessor>> chain)
    : keywords(std::move(words)) {
    std::erase(keywords, std::string());
    // Writing i + 1 < size keeps an empty chain out of the loop, where size - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        chain[i]->SetNext(chain[i + 1]);
    if (!chain.empty())
        textPreprocessor = chain.front();
}

bool SensitiveWordAuditor::ContainsSensitiveWord(std::string_view text) const {
    if (!textPreprocessor)
        return ContainsSensitiveWordInternal(text);
    // The processed string is a temporary that lives until this call returns, so the search must
    // not keep the view.
    return ContainsSensitiveWordInternal(textPreprocessor->Process(text));
}

bool EasyWordAuditor::ContainsSensitiveWordInternal(std::string_view text) const {
    return std::ranges::any_of(keywords, [text](const std::string& word) { return text.find(word) != text.npos; });
}

// The matcher is built from the base's keywords, as the words parameter has already been moved
// from.
MultiPatternWordAuditor::MultiPatternWordAuditor(std::vector<std::string> words,
                                                 std::vector<std::shared_ptr<TextPreprocessor>> preprocessors)
    : SensitiveWordAuditor(std::move(words), std::move(preprocessors)), matcher(keywords) {}

MultiPatternWordAuditor::MultiPatternWordAuditor(std::span<const std::uint8_t> bytes,
                                                 std::vector<std::shared_ptr<TextPreprocessor>> preprocessors)
    : SensitiveWordAuditor({}, std::move(preprocessors)), matcher(MultiPatternMatcher::Deserialize(bytes)) {}

bool MultiPatternWordAuditor::ContainsSensitiveWordInternal(std::string_view text) const {
    return matcher.ContainsAny(text);
}
