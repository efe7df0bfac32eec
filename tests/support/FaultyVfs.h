#pragma once
// An SQLite file system over the default one that counts the writes reaching files and, once armed, stops
// the process right after a given write or fails every write after it: a kill or a full disk at any
// point of a commit, without root tricks.
namespace testing_support {

class FaultyVfs {
public:
    enum class Fault { None, Kill, FailWrites };

    // Makes it SQLite's default file system for this process (once; later calls do nothing).
    static void Install();
    // Counts writes from zero again. Kill: the process is killed (SIGKILL) right after write number
    // afterWrites. FailWrites: the writes after that many fail as a full disk does.
    static void Arm(Fault fault, int afterWrites);
    static int Writes();
};

}  // namespace testing_support
