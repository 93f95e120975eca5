// Story words of the cockpit (scene 504).
#pragma once
#define STORY_WORDS_FILE "scenes/late/cockpit.words"
#include "state/declare_story_words.h"
