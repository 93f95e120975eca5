// Stand-ins for parts of the game that the first chapter's tests need before they exist: the
// gadgets and the item combinations. Each goes when its own part lands.
#pragma once
#include <cstdint>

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
