// Stand-ins for parts of the game that the first chapter's tests need before they exist: the
// aliens' conversation. Each goes when its own part lands.
#pragma once
#include <cstdint>

// The aliens' conversation as a block that keeps the conversation running, and, on its first
// run when `finishes`, hands over the GUN, the GUN LOAD and the SECRET SIGN and ends its
// topics (aliensTopicStep 2). Replaces the registered conversation blocks.
void InstallAliensConversationStub(bool finishes = true);
