// Story words of the cavern hub (scene 301).
#pragma once
#define STORY_WORDS_FILE "scenes/colony/cavern_hub.words"
#include "state/declare_story_words.h"
