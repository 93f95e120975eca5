// Story words of the book room.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/book_room.words"
#include "state/declare_story_words.h"
