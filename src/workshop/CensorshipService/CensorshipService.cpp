/*
 * Reads the sensitive-word list through a replaceable reader and keeps one auditor built from it
 * between InitializeService and DestroyService.
 */
#include "workshop/CensorshipService/CensorshipService.h"

#include "engine/assets/Catalogue.h"

#include <stdexcept>

namespace {

// Splits on CRLF alone, so a lone LF stays inside its line. "a\r\nb\r\n" gives "a", "b" and an
// empty last entry, which the auditor drops.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != text.npos; start = end + 2)
        lines.emplace_back(text.substr(start, end - start));
    lines.emplace_back(text.substr(start));
    return lines;
}

} // namespace

CensorshipService::CensorshipService()
    : CensorshipService([](const std::string& name) { return engine::Catalogue::Instance().ReadText(name); }) {}

CensorshipService::CensorshipService(TextReader reader) : reader(std::move(reader)) {}

engine::Task<> CensorshipService::InitializeService() {
    const auto list = reader("Config/SensitiveVocabs");
    if (!list)
        throw std::runtime_error("[CensorshipService] Config/SensitiveVocabs is missing");
    auditor = std::make_unique<EasyWordAuditor>(splitLines(*list), std::vector<std::shared_ptr<TextPreprocessor>>{});
    co_return;
}

// Pointers obtained earlier from EasySensitiveWordAuditor dangle after this.
void CensorshipService::DestroyService() {
    auditor.reset();
}
