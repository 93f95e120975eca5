// One running copy of the game per user: the first copy listens on a local
// socket in the per-user folder; a later copy finds it there, asks it to come
// to the front and ends.
#pragma once

// True when this is the only copy (it now holds the instance socket); false
// when another copy answered, which has been asked to come to the front (said on
// standard error, with the per-user folder both copies share).
bool PlatClaimSingleInstance(const char* className);
// Takes the requests of later copies; true when one asked for the front.
bool PlatPollInstanceRequests();
// Gives the socket up (exit).
void PlatReleaseSingleInstance();
