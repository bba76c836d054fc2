#pragma once

namespace korvex {

// The root of the compiled customisation tree. Nodes own their operands and
// are neither copied nor moved.
class Node {
public:
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

protected:
    Node() = default;
};

}  // namespace korvex
