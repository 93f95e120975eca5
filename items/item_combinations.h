// Examining and combining items inside the open panel: a right click on an item says its
// description; a held item clicked on an item uses one on the other (cards into the data
// reader, the charge into the gun, implants into the implant gun, the shot at the
// biocontainer, the crystal into the biocontainer), and anything else earns the default
// reply.
#pragma once
#include <cstdint>

// Step 11 of the open panel.
void ExamineAndCombine();
