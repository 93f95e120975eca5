// Story words of the guards' locker room (scene 320).
#pragma once
#define STORY_WORDS_FILE "scenes/colony/locker_room.words"
#include "state/declare_story_words.h"
