// Story words of the vitrifax room (scene 511).
#pragma once
#define STORY_WORDS_FILE "scenes/late/vitrifax_room.words"
#include "state/declare_story_words.h"
