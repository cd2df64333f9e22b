#include "res/gl_model.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <memory>

#include "base/log_file.h"
#include "base/settings.h"
#include "base/text.h"
#include "res/glm_reader.h"
#include "res/tex_manager.h"
#include "res/texture.h"

// The parse's pieces, each logged and compiled as it comes.
class GLModel::Compiler final : public GlmSink {
public:
    Compiler(GLModel& model, const std::string& file) : model(model), file(file) {}

    void Problem(uint32_t, const std::string& text) override { model.LogError(text); }
    void FileAccepted() override { model.StartLoad(file); }
    bool Texture(uint32_t, const std::string& name) override { return model.AddTexture(name); }
    bool BeginBlock(bool frames, uint32_t, uint32_t lists) override { return model.BeginBlock(frames, lists); }
    bool BeginSection(bool frames, uint32_t index) override { return model.BeginList(frames, index); }
    void Command(uint32_t, const GlmCommand& c) override { model.Perform(c); }
    void EndSection(bool) override { model.EndList(); }
    void EndBlock(bool) override { model.EndBlock(); }

private:
    GLModel& model;
    const std::string& file;
};

GLModel::~GLModel() { Free(); }

void GLModel::LogError(const std::string& text) const { gLogFile.Error("GLMODEL( " + fileName + text); }

bool GLModel::Load(std::string file) {
    Compiler compiler(*this, file);
    GlmFile f = OpenGlm(file, compiler);
    if (!f) return false;
    auto in = std::make_unique<GlmLineReader>(f.get());
    const GlmStop stop = ParseGlm(*in, file, header, compiler);
    // A failure in the texture list or the sections leaves nothing behind;
    // one at a missing END GLM keeps its lists (still ours, they go with the
    // next Free), and a first line that is not taken leaves a loaded model
    // as it was.
    if (stop == GlmStop::Textures || stop == GlmStop::Sections) Free();
    if (stop != GlmStop::None) return false;
    loaded = true;
    return true;
}

void GLModel::StartLoad(const std::string& file) {
    if (loaded) gLogFile.Report("GLMODEL( " + fileName + CP(" ): Przeładowanie pliku na ") + file);
    // Also after a load that stopped at a missing END GLM: its lists are still
    // ours, and keeping their base while the header brings a new count would
    // later delete a range of lists that belongs to other models.
    Free();
    gLogFile.Message("GLMODEL( " + fileName + CP(" ): Ładowanie modelu z pliku ") + file);
    fileName = file;
}

bool GLModel::AddTexture(const std::string& name) {
    ioTexture* texture = gTexManager.Get(name);
    textures.push_back(texture);
    return texture != nullptr;
}

bool GLModel::BeginBlock(bool frames, uint32_t lists) {
    const GLuint base = lists == 0 ? 0 : glGenLists(GLsizei(lists));
    if (base == 0) {
        LogError(CP(" ): Błąd pamięci!"));
        return false;
    }
    (frames ? frameBase : modelBase) = base;
    (frames ? frameLists : modelLists) = lists;
    blockLists = lists;
    quadric = gluNewQuadric();
    if (!quadric) {
        LogError(CP(" ): Błąd pamięci!"));
        return false;
    }
    gluQuadricTexture(quadric, GL_TRUE);
    return true;
}

bool GLModel::BeginList(bool frames, uint32_t index) {
    // Only a file that grew while being read gets here.
    if (index >= blockLists) {
        LogError(CP(" ): Błąd pamięci!"));
        return false;
    }
    glNewList((frames ? frameBase : modelBase) + index, GL_COMPILE);
    compilingList = true;
    primitiveOpen = false;
    return true;
}

void GLModel::EndList() {
    compilingList = false;
    // A body that leaves a glBegin open (cut short, or simply missing its
    // glEnd) is closed here: Mesa reads past its buffers when a list ends
    // inside a primitive.
    if (primitiveOpen) ClosePrimitive();
    glEndList();
}

void GLModel::EndBlock() {
    gluDeleteQuadric(quadric);
    quadric = nullptr;
}

void GLModel::Execute(const std::string& line) {
    GlmCommand c;
    std::vector<std::string> errors;
    const bool perform = ParseGlmCommand(line, c, errors);
    for (const std::string& e : errors) LogError(e);
    if (!perform) return;
    if (!GlmIndexInRange(c, header.textureCount, modelLists)) return LogError(GlmBadParameter(c.name));
    Perform(c);
}

namespace {

bool IsVertexValue(GlmOp op) {
    return op == GlmOp::Color3 || op == GlmOp::Color4 || op == GlmOp::Normal3 || op == GlmOp::TexCoord2;
}

// Of `vertices` given to a primitive of `mode`, how many to keep. Mesa's
// list compiler breaks (frees a pointer it never allocated, or reads past
// its vertex store) on a GL_QUADS or GL_QUAD_STRIP cut short (one vertex, or
// two with a value between) that is the last primitive of a list with a
// primitive before it; vertices that make no whole quad draw nothing.
size_t VerticesDrawn(int32_t mode, size_t vertices) {
    if (mode == GL_QUADS) return vertices & ~size_t(3);
    if (mode == GL_QUAD_STRIP) return vertices < 4 ? 0 : vertices & ~size_t(1);
    return vertices;
}

}  // namespace

void GLModel::SendVertexCommand(const GlmCommand& c) {
    const double* f = c.f;
    switch (c.op) {
    case GlmOp::Color3: glColor3f(float(f[0]), float(f[1]), float(f[2])); return;
    case GlmOp::Color4: glColor4f(float(f[0]), float(f[1]), float(f[2]), float(f[3])); return;
    case GlmOp::Normal3: glNormal3f(float(f[0]), float(f[1]), float(f[2])); return;
    case GlmOp::TexCoord2: glTexCoord2f(float(f[0]), float(f[1])); return;
    case GlmOp::Vertex3: glVertex3f(float(f[0]), float(f[1]), float(f[2])); return;
    case GlmOp::CallList: glCallList(modelBase + GLuint(c.n[0])); return;
    default: return;
    }
}

// In a list a primitive is held to its glEnd and given only the vertices
// GL would draw of it. The same compiler also reads past its store on a
// colour, normal or texture coordinate after the last vertex of a primitive
// cut short, so what follows the last vertex (or call) kept comes after the
// glEnd: such values only set the current state, which GL ends in all the
// same. A primitive with a call inside is given whole, as the loader does
// not count the call's vertices.
void GLModel::ClosePrimitive() {
    size_t vertices = 0;
    bool call = false;
    for (const GlmCommand& c : heldPrimitive) {
        vertices += c.op == GlmOp::Vertex3;
        call = call || c.op == GlmOp::CallList;
    }
    const size_t keep = call ? vertices : VerticesDrawn(heldMode, vertices);
    size_t end = 0, given = 0;  // end: just past the last vertex or call kept
    for (size_t i = 0; i < heldPrimitive.size(); ++i) {
        const GlmOp op = heldPrimitive[i].op;
        if (op == GlmOp::CallList || (op == GlmOp::Vertex3 && given++ < keep)) end = i + 1;
    }
    for (size_t i = 0; i < end; ++i) SendVertexCommand(heldPrimitive[i]);
    glEnd();
    for (size_t i = end; i < heldPrimitive.size(); ++i)
        if (IsVertexValue(heldPrimitive[i].op)) SendVertexCommand(heldPrimitive[i]);
    heldPrimitive.clear();
    holdingPrimitive = false;
    primitiveOpen = false;
}

// `c` has passed its checks: ParseGlm's in a section, Execute's outside.
void GLModel::Perform(const GlmCommand& c) {
    const double* f = c.f;
    const int32_t* n = c.n;
    if (holdingPrimitive && (IsVertexValue(c.op) || c.op == GlmOp::Vertex3 || c.op == GlmOp::CallList))
        return heldPrimitive.push_back(c);
    switch (c.op) {
    case GlmOp::BindTexture:
        if (ioTexture* t = TextureAt(uint32_t(n[0]))) t->Bind(unsigned(gSettings.texDetail));
        return;
    case GlmOp::CallList: glCallList(modelBase + GLuint(n[0])); return;
    case GlmOp::Rotate: glRotatef(float(f[0]), float(f[1]), float(f[2]), float(f[3])); return;
    case GlmOp::Translate: glTranslatef(float(f[0]), float(f[1]), float(f[2])); return;
    case GlmOp::Scale: glScalef(float(f[0]), float(f[1]), float(f[2])); return;
    case GlmOp::Begin:
        glBegin(GLenum(n[0]));
        // Inside a primitive a glBegin is GL's error and changes nothing.
        if (!primitiveOpen) {
            holdingPrimitive = compilingList;
            heldMode = n[0];
        }
        primitiveOpen = true;
        return;
    case GlmOp::Enable: glEnable(GLenum(n[0])); return;
    case GlmOp::Disable: glDisable(GLenum(n[0])); return;
    case GlmOp::End: ClosePrimitive(); return;
    case GlmOp::PushMatrix: glPushMatrix(); return;
    case GlmOp::PopMatrix: glPopMatrix(); return;
    case GlmOp::Color3:
    case GlmOp::Color4:
    case GlmOp::Normal3:
    case GlmOp::TexCoord2:
    case GlmOp::Vertex3: SendVertexCommand(c); return;
    case GlmOp::BlendFunc: glBlendFunc(GLenum(n[0]), GLenum(n[1])); return;
    case GlmOp::FrontFace: glFrontFace(GLenum(n[0])); return;
    default: break;
    }
    // The quadric exists only while a block of sections is compiled.
    if (!quadric) return;
    switch (c.op) {
    case GlmOp::QuadricDrawStyle: gluQuadricDrawStyle(quadric, GLenum(n[0])); return;
    case GlmOp::QuadricNormals: gluQuadricNormals(quadric, GLenum(n[0])); return;
    case GlmOp::QuadricOrientation: gluQuadricOrientation(quadric, GLenum(n[0])); return;
    case GlmOp::QuadricTexture: gluQuadricTexture(quadric, GLboolean(n[0])); return;
    case GlmOp::Sphere: gluSphere(quadric, f[0], n[1], n[2]); return;
    case GlmOp::Cylinder: gluCylinder(quadric, f[0], f[1], f[2], n[3], n[4]); return;
    case GlmOp::Disk: gluDisk(quadric, f[0], f[1], n[2], n[3]); return;
    case GlmOp::PartialDisk: gluPartialDisk(quadric, f[0], f[1], n[2], n[3], f[4], f[5]); return;
    default: return;
    }
}

void GLModel::DrawModel(unsigned part) {
    if (loaded && part < header.modelCount) glCallList(modelBase + part);
}

void GLModel::Free() {
    textures.clear();
    textures.shrink_to_fit();
    header.textureCount = 0;
    if (modelBase != 0) {
        glDeleteLists(modelBase, GLsizei(modelLists));
        modelBase = 0;
        header.modelCount = 0;
    }
    modelLists = 0;
    if (frameBase != 0) {
        glDeleteLists(frameBase, GLsizei(frameLists));
        frameBase = 0;
        header.frameCount = 0;
    }
    frameLists = 0;
    loaded = false;
}
