// The floor of a whole process: one that starts and ends, doing nothing. No converter can
// take less; a small picture's ratios are bounded by it.
int main() {
    return 0;
}
