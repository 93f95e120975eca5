// Story words of the elevator cabin (scene 512).
#pragma once
#define STORY_WORDS_FILE "scenes/late/elevator_cabin.words"
#include "state/declare_story_words.h"
