// Story words of the wake-up room (scene 101), the necklace and the base hum.
#pragma once
#define STORY_WORDS_FILE "scenes/first/wake_room.words"
#include "state/declare_story_words.h"
