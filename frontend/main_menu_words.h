// Story words of the main menu.
#pragma once
#define STORY_WORDS_FILE "frontend/main_menu.words"
#include "state/declare_story_words.h"
