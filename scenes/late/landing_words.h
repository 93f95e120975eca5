// Story words of the elevator landing (scene 509).
#pragma once
#define STORY_WORDS_FILE "scenes/late/landing.words"
#include "state/declare_story_words.h"
