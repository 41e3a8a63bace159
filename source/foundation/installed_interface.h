// Where lower code asks something of a layer above it: the lower layer
// declares an abstract interface for what it asks (pure virtual, so an
// answer that leaves one out does not compile) and one installed_interface
// holding the answer; the layer above implements it in a class of its own,
// and start-up installs one object of that class (install_interface_answers in
// game/interface_answers.cc, first thing in every program that runs game code).
//
// Asking through an interface nothing was installed into is a start-up
// fault, never a quiet no-op: it writes "<name> was used before start-up
// installed it" to standard error and aborts. Code that may legitimately
// run without the answer (the way out of the program, a failure report)
// asks installed() first and does without.
//
// An interface declares its destructor protected and non-virtual: nothing
// deletes an answer through it, and an answer class then has a trivial
// destructor, so an answer in static storage stays usable to the last
// call of the program's way out.
#pragma once

// Writes "<name> was used before start-up installed it" and aborts.
[[noreturn]] void stop_uninstalled_interface(const char* name);

template <typename Interface> class installed_interface
{
public:
    explicit constexpr installed_interface(const char* interface_name) : name(interface_name) {}
    installed_interface(const installed_interface&) = delete;
    installed_interface& operator=(const installed_interface&) = delete;

    // The installed answer; stops the program naming the interface if none.
    Interface* operator->() const
    {
        if (!answer)
            stop_uninstalled_interface(name);
        return answer;
    }
    Interface& operator*() const { return *operator->(); }

    bool installed() const { return answer != nullptr; }
    // The installed answer, or null.
    Interface* get() const { return answer; }
    // Makes the answer the installed one (null: none) and returns the one
    // before it.
    Interface* install(Interface* new_answer)
    {
        Interface* before = answer;
        answer = new_answer;
        return before;
    }

private:
    const char* name;
    Interface* answer = nullptr;
};

// Installs another answer (a test's double, or none) for its lifetime and
// puts back the one before when it ends.
template <typename Interface> class scoped_install
{
public:
    scoped_install(installed_interface<Interface>& slot, Interface* replacement)
        : where(slot), before(slot.install(replacement))
    {
    }
    ~scoped_install() { where.install(before); }
    scoped_install(const scoped_install&) = delete;
    scoped_install& operator=(const scoped_install&) = delete;

private:
    installed_interface<Interface>& where;
    Interface* before;
};
