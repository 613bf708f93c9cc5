#pragma once

#include "workshop/CensorshipService/MultiPatternMatcher.h"
#include "workshop/CensorshipService/TextPreprocessor/TextPreprocessor.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ISensitiveWordAuditor {
public:
    virtual ~ISensitiveWordAuditor() = default;
    virtual bool ContainsSensitiveWord(std::string_view text) const = 0;
};

/// Runs a text through its preprocessors, in the order given, before looking for a word of its list. The list is
/// left as it is written; empty entries are dropped, since an empty word is in every text.
class SensitiveWordAuditor : public ISensitiveWordAuditor {
public:
    SensitiveWordAuditor(std::vector<std::string> keywords,
                         std::vector<std::shared_ptr<TextPreprocessor>> textPreprocessor);

    bool ContainsSensitiveWord(std::string_view text) const override;

protected:
    virtual bool ContainsSensitiveWordInternal(std::string_view text) const = 0;

    std::vector<std::string> keywords;
    std::shared_ptr<TextPreprocessor> textPreprocessor;
};

/// Tries each word of the list in turn.
class EasyWordAuditor : public SensitiveWordAuditor {
public:
    using SensitiveWordAuditor::SensitiveWordAuditor;

protected:
    bool ContainsSensitiveWordInternal(std::string_view text) const override;
};

/// Looks for every word of the list at once.
class MultiPatternWordAuditor : public SensitiveWordAuditor {
public:
    MultiPatternWordAuditor(std::vector<std::string> keywords,
                            std::vector<std::shared_ptr<TextPreprocessor>> preprocessors);
    /// From a prebuilt index (`MultiPatternMatcher::Serialize`); throws std::invalid_argument for damaged bytes.
    MultiPatternWordAuditor(std::span<const std::uint8_t> bytes,
                            std::vector<std::shared_ptr<TextPreprocessor>> preprocessors);

protected:
    bool ContainsSensitiveWordInternal(std::string_view text) const override;

private:
    MultiPatternMatcher matcher;
};
