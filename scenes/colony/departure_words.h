// Story words of the colony departure (scene 372).
#pragma once
#define STORY_WORDS_FILE "scenes/colony/departure.words"
#include "state/declare_story_words.h"
