// The gadget close-ups: the windows some held items open over the scene. The last step
// of RunInventoryAndGadgets, after the flight of the moving item.
#pragma once

void RunGadgetCloseUps();
