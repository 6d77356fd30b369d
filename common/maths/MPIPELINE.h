// The two transform pipelines that the item base keeps for the whole process: the software one
// (projection, view and model matrices with their stacks) and the GL one. Their matrix stacks and
// drawing arrive with the view code; the item base needs the instances and their release.
#pragma once

class QvPipelineQV {
public:
  QvPipelineQV() = default;
  // Frees the matrix stacks; the core calls it once, when it goes away.
  void Cleanup() {}
};

class QvPipelineGL {
public:
  QvPipelineGL() = default;
};
