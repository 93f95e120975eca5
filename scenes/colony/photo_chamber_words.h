// Story words of the photograph chamber.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/photo_chamber.words"
#include "state/declare_story_words.h"
