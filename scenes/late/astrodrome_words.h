// Story words of the astrodrome (scene 410).
#pragma once
#define STORY_WORDS_FILE "scenes/late/astrodrome.words"
#include "state/declare_story_words.h"
