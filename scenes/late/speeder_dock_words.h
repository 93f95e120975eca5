// Story words of the speeder dock (scene 411).
#pragma once
#define STORY_WORDS_FILE "scenes/late/speeder_dock.words"
#include "state/declare_story_words.h"
