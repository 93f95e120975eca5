// Story words of the junction (scene 513).
#pragma once
#define STORY_WORDS_FILE "scenes/late/junction.words"
#include "state/declare_story_words.h"
