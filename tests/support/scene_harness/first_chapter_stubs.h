// Stand-ins for parts of the game that the first chapter's tests need before they exist: the
// aliens' conversation, the gadgets and the item combinations. Each goes when its own part
// lands.
#pragma once
#include <cstdint>

// The aliens' conversation as a block that keeps the conversation running, and, on its first
// run when `finishes`, hands over the GUN, the GUN LOAD and the SECRET SIGN and ends its
// topics (aliensTopicStep 2). Replaces the registered conversation blocks.
void InstallAliensConversationStub(bool finishes = true);

// The gadgets and item combinations, as effects a test queues and the inventory-and-gadget
// pass carries out (in the runtime's hook) at the next frame:
enum GadgetEffect : uint8_t {
    geChargeGun,          // the GUN LOAD used on the GUN: gunCharged 1, the load used up
    geSecurityLevel6,     // "SEC.LEVEL 6" transmitted: in 155 the sphere calms down
    geContainerCode,      // the container's code transmitted: in 155 a still container toggles
    geRepairRouteNames,   // the robot's route names sent: the data names 9 and 10 repaired
    geNewKeyCode,         // a new key code sent to the biocontainer
    geSealConeInTheBody,  // the CRYSTAL CONE sealed into the body: BIOCONTAINER (item 9)
};
// Installs the pass, the queue empty. The texts it edits are the gadgets' own (memorizerTexts).
void InstallGadgetStub();
void QueueGadgetEffect(GadgetEffect effect);
