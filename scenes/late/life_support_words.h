// Story words of the life-support room (scene 507) and its console.
#pragma once
#define STORY_WORDS_FILE "scenes/late/life_support.words"
#include "state/declare_story_words.h"
