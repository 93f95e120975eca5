// Story words of the vent maze's objects.
#pragma once
#define STORY_WORDS_FILE "scenes/first/vent_objects.words"
#include "state/declare_story_words.h"
