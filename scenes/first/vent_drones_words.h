// Story words of the first chapter: vent drones.
#pragma once
#define STORY_WORDS_FILE "scenes/first/vent_drones.words"
#include "state/declare_story_words.h"
