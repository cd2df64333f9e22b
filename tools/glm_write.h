// Writing GLM model files for our model generators: a small vector type, the
// short number format, and a writer that builds a file out of solid pieces
// (boxes, tubes, balls, flat polygons). Each piece is written under a comment
// line of its own so the files stay readable and can be touched up by hand,
// and the output is the same byte for byte on every run (tests check the
// committed files against it).
//
// How a face gets its colour is each generator's own: it derives from
// GlmWriter<Paint>, where Paint is what it colours with, and says in Lit()
// what a face of that paint with a given normal writes. It also says which
// GL state a model sets up at its start and puts back at its end.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

struct V {
    double x, y, z;
};
inline V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V operator*(V a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V Cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline V Unit(V a) {
    const double l = std::sqrt(Dot(a, a));
    return l > 0 ? a * (1 / l) : a;
}

// Numbers printed short: at most `decimals` decimals, no trailing zeros,
// and never "-0".
inline std::string N(double v, int decimals = 3) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// How much of the one fixed light a face with normal n gets, 0 (turned
// away) to 1 (facing it). The game draws without lighting, so the models
// carry colours already shaded for this light: from above (+y), from the
// left (-x) and from behind (+z, the back of a model that faces -z).
inline double LightOn(V n) {
    static const V light = Unit({-0.45, 0.8, 0.4});
    return std::max(0.0, Dot(Unit(n), light));
}

template <class Paint>
class GlmWriter {
public:
    virtual ~GlmWriter() = default;

    // Starts the next model (display list) of the file, ending the one
    // before.
    void Model(const std::string& title) {
        if (open_) EndModel();
        body_ += "MODEL\t" + std::to_string(count_++) + "\n";
        Note(title);
        Opening();
        open_ = true;
    }
    void Note(const std::string& text) { body_ += "# " + text + "\n"; }
    void Line(const std::string& text) { body_ += text + "\n"; }
    void Call(int list) { Line("glCallList(" + std::to_string(list) + ")"); }
    void Translate(double x, double y, double z) { Line("glTranslate(" + N(x) + ", " + N(y) + ", " + N(z) + ")"); }
    void Vertex(V p) { Line("glVertex3(" + N(p.x) + ", " + N(p.y) + ", " + N(p.z) + ")"); }

    // An axis-aligned box from corner a to corner b.
    void Box(const std::string& what, const Paint& c, V a, V b) {
        Note(what);
        const V n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        Line("glBegin(GL_QUADS)");
        for (const V& f : n) {
            // Two axes across the face, ordered so the corners run
            // counter-clockwise seen from outside.
            const V u = f.x != 0 ? V{0, 1, 0} : (f.y != 0 ? V{0, 0, 1} : V{1, 0, 0});
            const V w = Cross(f, u);
            BoxSide(c, f);
            const double su[4] = {-1, 1, 1, -1}, sw[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                const V dir = f + u * su[k] + w * sw[k];
                Vertex({dir.x > 0 ? b.x : a.x, dir.y > 0 ? b.y : a.y, dir.z > 0 ? b.z : a.z});
            }
        }
        Line("glEnd()");
    }

    // A tube (a cone when the radii differ) from point a along `axis` for
    // `length`, closed at both ends unless told otherwise.
    void Tube(const std::string& what, const Paint& c, V a, V axis, double length, double r0, double r1, int slices,
              bool caps = true) {
        Note(what);
        axis = Unit(axis);
        const V u = Unit(Cross(axis, std::fabs(axis.y) > 0.9 ? V{1, 0, 0} : V{0, 1, 0}));
        const V w = Cross(axis, u);
        const V b = a + axis * length;
        const double slope = (r0 - r1) / length;
        Line("glBegin(GL_QUAD_STRIP)");
        for (int i = 0; i <= slices; ++i) {
            const double t = 2 * M_PI * i / slices;
            const V radial = u * std::cos(t) + w * std::sin(t);
            Lit(c, radial + axis * slope);
            Vertex(a + radial * r0);
            Vertex(b + radial * r1);
        }
        Line("glEnd()");
        if (!caps) return;
        for (int end = 0; end < 2; ++end) {
            const double r = end ? r1 : r0;
            if (r <= 0) continue;
            const V centre = end ? b : a;
            Lit(c, end ? axis : axis * -1);
            Line("glBegin(GL_TRIANGLE_FAN)");
            Vertex(centre);
            for (int i = 0; i <= slices; ++i) {
                const double t = 2 * M_PI * (end ? i : slices - i) / slices;
                Vertex(centre + (u * std::cos(t) + w * std::sin(t)) * r);
            }
            Line("glEnd()");
        }
    }

    // A ball (or the upper half of one, a dome) scaled by (sx, sy, sz) about
    // centre c, shaded ring by ring.
    void Ball(const std::string& what, const Paint& col, V c, double sx, double sy, double sz, int slices, int stacks,
              bool dome = false) {
        Note(what);
        const int rings = dome ? stacks / 2 : stacks;
        for (int j = 0; j < rings; ++j) {
            Line("glBegin(GL_QUAD_STRIP)");
            for (int i = 0; i <= slices; ++i) {
                const double t = 2 * M_PI * i / slices;
                for (int k = 0; k < 2; ++k) {
                    const double p = M_PI * (j + k) / stacks;
                    const V unit = {std::sin(p) * std::cos(t), std::cos(p), std::sin(p) * std::sin(t)};
                    if (k == 0) Lit(col, {unit.x / sx, unit.y / sy, unit.z / sz});
                    Vertex({c.x + unit.x * sx, c.y + unit.y * sy, c.z + unit.z * sz});
                }
            }
            Line("glEnd()");
        }
    }

    // A flat triangle or quad, one colour, its corners given in order; it is
    // shaded for the normal its first three corners give (counter-clockwise
    // seen from the side it points to).
    void Flat(const Paint& c, std::initializer_list<V> corners) {
        const V* p = corners.begin();
        Lit(c, Cross(p[1] + p[0] * -1, p[2] + p[0] * -1));
        Line(corners.size() == 3 ? "glBegin(GL_TRIANGLES)" : "glBegin(GL_QUADS)");
        for (const V& corner : corners) Vertex(corner);
        Line("glEnd()");
    }

    bool Write(const std::string& path) {
        if (open_) EndModel();
        std::string text = "GLM\t1\n";
        for (const auto& a : about_) text += "# " + a + "\n";
        text += "HEADER\nTEXCOUNT\t" + std::to_string(textures_.size()) + "\nLISTCOUNT\t" + std::to_string(count_) +
                "\nANIMATION\t0\nEND HEADER\n";
        if (!textures_.empty()) {
            text += "TEXLIST\n";
            for (const auto& t : textures_) text += t + "\n";
            text += "END TEXLIST\n";
        }
        text += body_ + "END GLM\n";
        std::ofstream f(path, std::ios::binary);
        f << text;
        return bool(f);
    }

protected:
    // `about`: the file's opening comment, one entry a line; `textures`: the
    // file's texture list (the names the game loads them by).
    GlmWriter(std::vector<std::string> about, std::vector<std::string> textures)
        : about_(std::move(about)), textures_(std::move(textures)) {}

    // Colours the faces that follow as paint p on a face with normal n (not
    // necessarily of unit length).
    virtual void Lit(const Paint& p, V n) = 0;
    // One side of a box, with outward unit normal n.
    virtual void BoxSide(const Paint& p, V n) { Lit(p, n); }
    // The GL state a model sets up after its title, and puts back at its end.
    virtual void Opening() = 0;
    virtual void Closing() = 0;

    // How many models have been started.
    int Models() const { return count_; }

private:
    void EndModel() {
        Closing();
        body_ += "END MODEL\n";
        open_ = false;
    }

    std::vector<std::string> about_;
    std::vector<std::string> textures_;
    std::string body_;
    int count_ = 0;
    bool open_ = false;
};

// Writes each model to its file in `dir`. Stops at the first that cannot be
// written, says which on stderr and returns false.
template <class Model>
bool WriteModels(const std::string& dir, std::vector<std::pair<const char*, Model>> models) {
    for (auto& [file, model] : models) {
        if (!model.Write(dir + "/" + file)) {
            std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), file);
            return false;
        }
    }
    return true;
}
