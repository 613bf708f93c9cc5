#pragma once

/// From now on a story choice's label follows its button's colour states once its text has faded in, when the
/// button is a `QKLabeledButton`.
void FollowChoiceButtonStates();
