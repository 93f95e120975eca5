// Story words of the freezer chamber's pictures.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/chamber_pictures.words"
#include "state/declare_story_words.h"
