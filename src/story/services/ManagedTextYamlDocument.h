#pragma once

#include <string>
#include <vector>

/// One text of a translation exchange file: its key, where it appears, the source text, a translator's suggestion,
/// the translation being worked on, and the text of each further locale. The locale fields are the supported
/// languages of `QKL18NTextConfig` besides "source".
struct ManagedTextYamlRecord {
    std::string id;
    std::string context;
    std::string source;
    std::string suggestion;
    std::string target;
    std::string es;
    std::string ptbr;
    std::string ja;
    std::string en;
    std::string zhtw;
};

/// A managed-text document as a translation exchange file holds it.
struct ManagedTextYamlDocument {
    std::string header;
    std::vector<ManagedTextYamlRecord> records;
};

/// One interface text offered for translation: its key and its source text.
struct UISourceYamlRecord {
    std::string id;
    std::string source;
};

/// The interface texts offered for translation.
struct UISourceYamlDocument {
    std::string header;
    std::vector<UISourceYamlRecord> records;
};
