// A random source for tests: answers from a script and records what it was asked.
#pragma once

#include "random_source.h"

#include <deque>
#include <vector>

class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::initializer_list<int> answers) : m_answers(answers) {}

    void push(std::initializer_list<int> answers) {
        m_answers.insert(m_answers.end(), answers.begin(), answers.end());
    }
    // The ranges asked for, in order.
    const std::vector<int>& asked() const { return m_asked; }
    void clearAsked() { m_asked.clear(); }

    // Answers from the script (0 once it runs out), kept within 0..n - 1.
    int Random(int n) override {
        m_asked.push_back(n);
        int answer = 0;
        if (!m_answers.empty()) {
            answer = m_answers.front();
            m_answers.pop_front();
        }
        return n > 0 ? answer % n : 0;
    }

private:
    std::deque<int> m_answers;
    std::vector<int> m_asked;
};
