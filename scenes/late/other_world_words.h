// Story words of the other world (scenes 801-806).
#pragma once
#define STORY_WORDS_FILE "scenes/late/other_world.words"
#include "state/declare_story_words.h"
