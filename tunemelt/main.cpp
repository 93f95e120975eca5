// TUNEMELT: the music unpacker's entry point.
int main() { return 0; }
