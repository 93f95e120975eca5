// Story words of the scanner passage (scene 514).
#pragma once
#define STORY_WORDS_FILE "scenes/late/scanner_door.words"
#include "state/declare_story_words.h"
