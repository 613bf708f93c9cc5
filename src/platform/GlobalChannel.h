#pragma once

/// The overseas build's flag: the setting "globalChannel", false when the settings do not say. It keeps the name
/// it has always had beside the share cipher; it lives here because the platform's clock is its first reader, and
/// the workshop reaches it through its cipher header.
namespace Utils::RijndaelEncryption {

bool IsGlobalChannel();

} // namespace Utils::RijndaelEncryption
