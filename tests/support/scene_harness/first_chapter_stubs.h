// Stand-ins for parts of the game that the first chapter's tests need before they exist: the
// aliens' conversation and the cutscene screen. Each goes when its own part lands.
#pragma once
#include <cstdint>

// The aliens' conversation as a block that keeps the conversation running, and, on its first
// run when `finishes`, hands over the GUN, the GUN LOAD and the SECRET SIGN and ends its
// topics (aliensTopicStep 2). Replaces the registered conversation blocks.
void InstallAliensConversationStub(bool finishes = true);

// The cutscene screen (scene 5) in the game's registry: a film asked for is only recorded (the
// harness records it) and its follow-up requested at once: after film 2 scene 117; after film
// 3 the grate burned, the gun's charge spent and vent view 209; after a death film (901-906) the
// main menu; after film 4 nothing (the scene waits).
void InstallCutsceneStub();
