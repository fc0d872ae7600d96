#pragma once

#include "status/StatusTimestamp.h"

#include <cstdint>
#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// Recordings made up for the plot tests, and what an SVG holds.

// Every operand of a recording of the default program, in the recorder's order.
inline std::vector<std::string> AllOperandNames()
{
    std::vector<std::string> names;
    const auto add = [&names](const std::string& prefix, int count, int digits) {
        for (int i = 1; i <= count; ++i) {
            std::string number = std::to_string(i);
            names.push_back(prefix + std::string(static_cast<std::size_t>(digits) - number.size(), '0') + number);
        }
    };
    add("I", 32, 2), add("O", 32, 2), add("M", 128, 3), add("F", 32, 2), add("C", 16, 2), add("T", 16, 2);
    add("K", 16, 2), add("KC", 16, 2), add("KT", 16, 2);
    return names;
}

// One row per 100 ms from 2026-12-14T10:00:00Z; value(row, operand).
inline std::string MadeRecording(const std::vector<std::string>& names, int rows,
                                 const std::function<unsigned(int, std::size_t)>& value)
{
    std::string csv = "timestamp";
    for (const std::string& name : names)
        csv += "," + name;
    csv += "\n";
    const int64_t start = *ParseIsoTimestamp("2026-12-14T10:00:00.000Z");
    for (int row = 0; row < rows; ++row) {
        csv += IsoTimestamp(TWallClock::time_point(std::chrono::milliseconds(start + 100 * row)));
        for (std::size_t k = 0; k < names.size(); ++k)
            csv += "," + std::to_string(value(row, k));
        csv += "\n";
    }
    return csv;
}

// The value of attribute name in an element's attribute text; "" when absent.
inline std::string SvgAttribute(const std::string& attributes, const std::string& name)
{
    const std::string key = name + "=\"";
    for (std::size_t at = attributes.find(key); at != std::string::npos; at = attributes.find(key, at + 1))
        if (at == 0 || attributes[at - 1] == ' ') {
            const std::size_t start = at + key.size();
            return attributes.substr(start, attributes.find('"', start) - start);
        }
    return std::string();
}

struct TSvgElement {
    std::string Attributes;
    std::string Text; // of a <text>
};

// The elements of one tag, in the order of the document (a plain scan: the
// path data is too long for std::regex).
inline std::vector<TSvgElement> SvgElements(const std::string& svg, const std::string& tag)
{
    std::vector<TSvgElement> elements;
    const std::string open = "<" + tag + " ";
    for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
        const std::size_t start = at + open.size();
        std::size_t end = svg.find('>', start);
        TSvgElement element;
        element.Attributes = svg.substr(start, end - start);
        if (!element.Attributes.empty() && element.Attributes.back() == '/')
            element.Attributes.pop_back();
        else if (tag == "text")
            element.Text = svg.substr(end + 1, svg.find("</text>", end) - end - 1);
        elements.push_back(element);
    }
    return elements;
}

// The polylines of SVG path data made of m, l, h and v steps (relative, with
// implicit repetition), in absolute coordinates.
inline std::vector<std::vector<std::pair<double, double>>> SvgPathPolylines(const std::string& data)
{
    std::vector<std::vector<std::pair<double, double>>> lines;
    double x = 0, y = 0;
    char command = 0;
    std::size_t at = 0;
    const auto number = [&]() {
        std::size_t used = 0;
        const double value = std::stod(data.substr(at), &used);
        at += used;
        return value;
    };
    while (at < data.size()) {
        if (data[at] == ' ') {
            ++at;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(data[at])))
            command = data[at++];
        if (command == 'm') {
            x += number();
            y += number();
            lines.push_back({{x, y}});
            command = 'l'; // further pairs draw
            continue;
        }
        if (command == 'l') {
            x += number();
            y += number();
        } else if (command == 'h') {
            x += number();
        } else if (command == 'v') {
            y += number();
        } else {
            throw std::runtime_error(std::string("unexpected path command ") + command);
        }
        lines.back().emplace_back(x, y);
    }
    return lines;
}
