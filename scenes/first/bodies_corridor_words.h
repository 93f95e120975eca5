// Story words of the bodies corridor (scene 103).
#pragma once
#define STORY_WORDS_FILE "scenes/first/bodies_corridor.words"
#include "state/declare_story_words.h"
