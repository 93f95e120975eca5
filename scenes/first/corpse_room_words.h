// Story words of the alien corpse room (scene 102).
#pragma once
#define STORY_WORDS_FILE "scenes/first/corpse_room.words"
#include "state/declare_story_words.h"
