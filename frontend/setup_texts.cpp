// The set-up screen's panel texts ('|' starts a line, each leading '>' indents it).
#include "frontend/setup_screen.h"

// The text's own markup: a doubled '|' ends a paragraph with an empty line, and each numbered
// clause opens with one '>' so it is indented one step. The closing line tells the reader to
// scroll, so the text is written to run past the panel's visible height.
const char* const setupAgreementText =
    "LICENCE AGREEMENT||"
    "Read this before you install The Quil. Clicking the agreement button below means you "
    "accept it.||"
    ">1. The game, its pictures, sounds, films and words belong to Tarnvale. You may install "
    "it on the computers of your own household and play it there.|"
    ">2. You may not sell, rent or lend copies of the discs or of the installed game, nor "
    "take the game apart to build another.|"
    ">3. The game comes as it is. Tarnvale will not answer for lost time, lost sleep or "
    "anything the hero's enemies do to your nerves.|"
    ">4. The set-up writes only into the folder you choose, the program group and the game's "
    "registry key, and the uninstall removes them again.||"
    "Scroll down to read it all, then click the agreement button to go on, or Quit to leave.";

// This text names the program group and its three entries word for word. If those names change in
// the install work, the text has to change with them.
const char* const setupInstalledText =
    "THE QUIL IS INSTALLED||"
    "Start the game from the program group \"Tarnvale - The Quil\": \"The Quil\" starts the "
    "game, \"Uninstall/Reinstall\" brings you back here, and \"The Quil Manual\" opens the "
    "manual.||"
    "Questions? Write to Tarnvale, Game Support, at the address in the manual.||"
    "Hit Quit or Escape to leave the set-up.";

// This text refers to Run, Uninstall, Install and a list of install types, so it only reads right
// on a page that shows those controls. Its reinstall sentence describes what happens when the
// level changes: files the new level doesn't need are removed and the missing ones are copied.
const char* const setupAlreadyInstalledText =
    "THE QUIL IS ALREADY INSTALLED||"
    "Start it from the program group \"Tarnvale - The Quil\", or click Run to start it now.|"
    "Click Uninstall to remove it from the hard disk.|"
    "To reinstall, choose another install type from the list above and click Install: the "
    "files of the old type that the new one does not need are removed, the missing ones "
    "copied.||"
    "Questions? Write to Tarnvale, Game Support, at the address in the manual.||"
    "Hit Quit or Escape to leave the set-up.";

// The warning promises that a second Uninstall click deletes the files, settings, group and key,
// and that saved games are kept.
const char* const setupUninstallWarningText =
    "UNINSTALL||"
    "Clicking Uninstall again deletes The Quil from the hard disk: the files the set-up "
    "installed, the settings, the program group and the registry key. Nothing else is "
    "touched; your saved games stay where they are.||"
    "Click Run to play instead, or Quit to leave everything as it is.";

// This text says the folder was left because it holds files the set-up didn't put there.
const char* const setupFilesRemainedText =
    "SOME FILES REMAINED||"
    "The Quil is uninstalled, but the install folder still holds files the set-up did not put "
    "there (saved games, logs), so the folder was left in place. Delete it by hand once you "
    "no longer need them.||"
    "Thank you for playing The Quil. Hit Quit or Escape to leave.";
