#pragma once

namespace app {

/// Lets the toolkit's popup buttons open the panels whose types live in the later folders.
void InstallPopupOpeners();

} // namespace app
