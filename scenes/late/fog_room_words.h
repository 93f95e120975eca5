// Story words of the fog room (scene 506).
#pragma once
#define STORY_WORDS_FILE "scenes/late/fog_room.words"
#include "state/declare_story_words.h"
