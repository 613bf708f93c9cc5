#pragma once

#include <memory>
#include <string>
#include <string_view>

/// A text conversion of the Unicode library.
class TextFolding;

/// One step that brings a text into the form the word list is written in. Steps chain: each hands its result on.
class TextPreprocessor {
public:
    virtual ~TextPreprocessor() = default;

    std::shared_ptr<TextPreprocessor> Next;

    /// Makes `next` follow this step and answers it, so that a chain reads left to right.
    std::shared_ptr<TextPreprocessor> SetNext(std::shared_ptr<TextPreprocessor> next);
    /// The text after this step and every following one.
    std::string Process(std::string_view text) const;

protected:
    virtual std::string OnProcessText(std::string_view text) const = 0;
};

/// A step that runs the text through one conversion of the Unicode library.
class TextFoldingPreprocessor : public TextPreprocessor {
public:
    /// `id` names the conversion; a missing one throws std::runtime_error.
    explicit TextFoldingPreprocessor(const char* id);
    ~TextFoldingPreprocessor() override;

protected:
    std::string OnProcessText(std::string_view text) const override;

private:
    std::unique_ptr<TextFolding> folding;
};

/// Full-width letters, digits, signs and the ideographic space become their half-width forms; kana and hangul
/// stay as they are.
class ToDBC : public TextFoldingPreprocessor {
public:
    ToDBC();
};

/// Traditional Chinese characters become simplified ones.
class ToSimplifiedChinese : public TextFoldingPreprocessor {
public:
    ToSimplifiedChinese();
};
