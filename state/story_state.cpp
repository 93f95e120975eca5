// Storage of every story word, the new-game reset and the transient clear,
// all expanded from the master list of .words files.
#include "state/story_state.h"

#include <algorithm>

#define STORY_WORDS_FILE "state/story_words.list"
#include "state/define_story_words.h"

void ResetStoryState() {
#define STORY_WORDS_FILE "state/story_words.list"
#include "state/reset_story_words.h"
}

void ClearTransientState() {
#define STORY_WORDS_FILE "state/story_words.list"
#include "state/clear_story_words.h"
}
