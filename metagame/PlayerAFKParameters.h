#pragma once
// The idle timer's settings, read from the remote JSON S_AFK_IS_CONFIG.
//
// A plain record in a header of its own, so the tuned-value holder can carry it without a link to
// this folder.
struct PlayerAFKParameters {
    bool enabled = false;
    // Seconds without input before the countdown starts.
    float afkTimer = 5;
    // Seconds of the countdown.
    float isTimer = 5;
};
