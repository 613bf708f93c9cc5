/*
 * Reads the setting afresh on each call and keeps no copy.
 */
#include "platform/GlobalChannel.h"

#include "engine/io/Settings.h"

bool Utils::RijndaelEncryption::IsGlobalChannel() {
    return engine::Settings::Instance().GetBool("globalChannel", false);
}
