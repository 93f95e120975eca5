// Story words of the ship's elevator and its three close-ups.
#pragma once
#define STORY_WORDS_FILE "scenes/late/ship_elevator.words"
#include "state/declare_story_words.h"
